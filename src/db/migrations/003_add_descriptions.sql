-- Optional descriptions for areas and projects
ALTER TABLE areas ADD COLUMN description TEXT;
ALTER TABLE projects ADD COLUMN description TEXT;
